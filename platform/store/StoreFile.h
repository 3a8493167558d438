#pragma once
// The on-disk form of one store: a text file of length-prefixed entries closed by a trailer line
// that holds the body's length and CRC-32, so that a cut or damaged file is refused, never half
// read. Pure functions over bytes; the caller owns the file.
//
//   keyhole-store 1
//   s5:Index d2
//   s4:inv1 a4[t d1 d7 d2]
//   end <body length> <crc32, 8 hex digits>
//
// value := n | t | f | d<number, or nan/inf/-inf> | s<length>:<bytes> | a<count>[<values, space separated>]

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/Value.h"

namespace keyhole {

using StoreEntries = std::map<std::string, Value>;

// Lists nested deeper than this are neither written nor read (keeps the reader's recursion bounded).
inline constexpr int kStoreMaxDepth = 64;
// Files larger than this are refused by both sides.
inline constexpr std::size_t kStoreMaxFileBytes = 64u * 1024u * 1024u;

struct StoreParseResult {
  bool ok = false;
  std::string error;  // why the bytes are not a store file; empty when ok
  StoreEntries entries;
};

struct StoreFormatResult {
  bool ok = false;
  std::string error;
  std::string bytes;
};

// Reads a whole store file. Never throws, whatever the bytes.
StoreParseResult parseStoreFile(std::string_view bytes);

// Writes entries in the form parseStoreFile reads back exactly (NaN, -0 and every double included).
StoreFormatResult formatStoreFile(const StoreEntries& entries);

std::uint32_t crc32(std::string_view bytes);

}  // namespace keyhole
