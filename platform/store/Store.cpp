#include "platform/store/Store.h"

#include <system_error>

#include "platform/core/Log.h"

namespace keyhole {

Store::Store(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
  load();
}

void Store::load() {
  FileRead read = readWholeFile(file_);
  if (read.status == ReadStatus::Missing) return;  // a new store
  std::string problem;
  if (read.status == ReadStatus::Ok) {
    StoreParseResult parsed = parseStoreFile(read.bytes);
    if (parsed.ok) {
      entries_ = std::move(parsed.entries);
      return;
    }
    problem = parsed.error;
  } else {
    problem = read.error;
  }

  // Keep the damaged file for a later look and start over; the next flush writes a good one.
  dirty_ = true;
  std::string moveError;
  movedAside_ = moveAside(file_, moveError);
  if (movedAside_) {
    log::warn("store " + name_ + ": cannot read " + file_.string() + " (" + problem +
              "); kept it as " + movedAside_->filename().string() + " and started empty");
  } else {
    damagedInPlace_ = true;
    log::warn("store " + name_ + ": cannot read " + file_.string() + " (" + problem +
              ") and " + moveError + "; started empty, the file is left as it is");
  }
}

std::optional<Value> Store::get(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool Store::has(const std::string& key) const { return entries_.count(key) != 0; }

void Store::set(const std::string& key, Value value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(key, std::move(value));
  }
  dirty_ = true;
}

bool Store::remove(const std::string& key) {
  if (entries_.erase(key) == 0) return false;
  dirty_ = true;
  return true;
}

void Store::clear() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

FlushResult Store::reportFailure(std::string why) {
  if (why != lastFailure_) log::error("store " + name_ + ": not saved: " + why);
  lastFailure_ = why;
  return FlushResult::failure(std::move(why));
}

FlushResult Store::flush() {
  if (!dirty_) return FlushResult::success();

  if (damagedInPlace_) {
    std::string moveError;
    movedAside_ = moveAside(file_, moveError);
    if (!movedAside_) return reportFailure("the damaged file " + file_.string() + " is in the way: " + moveError);
    damagedInPlace_ = false;
  }

  StoreFormatResult formatted = formatStoreFile(entries_);
  if (!formatted.ok) return reportFailure(formatted.error);

  std::error_code ec;
  const auto dir = file_.parent_path();
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return reportFailure("cannot create the folder " + dir.string() + ": " + ec.message());
  }

  FileWrite written = writeFileAtomically(file_, formatted.bytes, fault_);
  if (!written.ok) return reportFailure(written.error);

  dirty_ = false;
  if (!lastFailure_.empty()) {
    log::warn("store " + name_ + ": saved again after an earlier failure");
    lastFailure_.clear();
  }
  return FlushResult::success();
}

}  // namespace keyhole
