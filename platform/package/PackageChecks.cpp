/*
 * Two separate tests of a package's bytes, both usable without loading anything. The bounds check
 * copies headers out of the span one at a time, testing each header table's range against the
 * span's size before reading from it, and returns a reason at the first fault. The digest goes
 * through the crypto library's function table and comes back empty when it cannot be computed.
 * PackageLoader::load compares the digest first where one is needed, then runs the bounds check,
 * and only then writes the bytes to a memory file.
 */
#include "platform/package/PackageChecks.h"

#include <elf.h>

#include <atomic>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/package/CryptoApi.h"

namespace keyhole {
namespace {

#if defined(__x86_64__)
constexpr std::uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMachine = EM_AARCH64;
#else
#error "no ELF machine number for this architecture"
#endif

// Far more than any linker writes for a level; a header claiming more is corrupt.
constexpr std::uint16_t kMaxProgramHeaders = 256;
constexpr std::uint16_t kMaxSectionHeaders = 8192;

// True when [offset, offset + length) lies inside `size`, without overflow.
bool inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // The subtraction runs only once offset <= size holds, so it cannot wrap, while offset + length
  // could. With size 100, offset 90 and length 20, the test is 20 <= 10 and fails.
  return offset <= size && length <= size - offset;
}

// Checks nothing itself: the caller must already know that sizeof(T) bytes from `offset` lie
// inside the span.
template <class T>
T readAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));  // the bytes need not be aligned
  return value;
}

std::string hex(std::uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  // Digits come out lowest first, so each goes to the front: 0x1f builds "f", then "1f". Testing
  // at the end lets zero still give "0x0".
  do {
    s.insert(s.begin(), digits[v & 15]);
    v >>= 4;
  } while (v);
  return "0x" + s;
}

}  // namespace

std::optional<std::string> checkElfBounds(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  if (size < sizeof(Elf64_Ehdr)) {
    return "truncated: " + std::to_string(size) + " bytes is shorter than an ELF header";
  }
  const auto eh = readAt<Elf64_Ehdr>(bytes, 0);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return std::string("not an ELF file");
  if (eh.e_ident[EI_CLASS] != ELFCLASS64) return std::string("not a 64-bit ELF file");
  if (eh.e_ident[EI_DATA] != ELFDATA2LSB) return std::string("not a little-endian ELF file");
  if (eh.e_ident[EI_VERSION] != EV_CURRENT || eh.e_version != EV_CURRENT) {
    return std::string("unknown ELF version");
  }
  if (eh.e_type != ET_DYN) return std::string("not a shared object");
  if (eh.e_machine != kMachine) {
    return "built for another machine (ELF machine " + std::to_string(eh.e_machine) + ")";
  }
  if (eh.e_ehsize != sizeof(Elf64_Ehdr)) return std::string("bad ELF header size");

  // Program headers: the loader maps from these, so each must be whole and inside the bytes.
  if (eh.e_phnum == 0) return std::string("no program headers");
  if (eh.e_phnum > kMaxProgramHeaders) {
    return "too many program headers (" + std::to_string(eh.e_phnum) + ")";
  }
  if (eh.e_phentsize != sizeof(Elf64_Phdr)) return std::string("bad program header size");
  // The count is widened to 64 bits before multiplying, and this test is what makes the reads in
  // the loop below valid.
  if (!inside(eh.e_phoff, std::uint64_t(eh.e_phnum) * sizeof(Elf64_Phdr), size)) {
    return "truncated: program header table at " + hex(eh.e_phoff) + " lies outside the " + std::to_string(size) +
           " bytes";
  }
  int loads = 0;
  bool dynamic = false;
  for (std::uint16_t i = 0; i < eh.e_phnum; ++i) {
    const auto ph = readAt<Elf64_Phdr>(bytes, eh.e_phoff + std::uint64_t(i) * sizeof(Elf64_Phdr));
    if (ph.p_type == PT_LOAD) {
      ++loads;
      // Memory may exceed the file part, since the rest is zero-filled, but never the reverse.
      if (ph.p_filesz > ph.p_memsz) {
        return "segment " + std::to_string(i) + " has more file bytes than memory bytes";
      }
      // Alignments 0 and 1 both mean none. A power of two has a single bit set: 4096 & 4095 is 0,
      // while 6144 & 6143 leaves 4096 and is refused.
      if (ph.p_align > 1 && (ph.p_align & (ph.p_align - 1)) != 0) {
        return "segment " + std::to_string(i) + " has an alignment that is not a power of two";
      }
    }
    if (ph.p_type == PT_DYNAMIC) dynamic = true;
    // Applies to segments of every type, not just the loadable ones.
    if (!inside(ph.p_offset, ph.p_filesz, size)) {
      return "truncated: segment " + std::to_string(i) + " (" + hex(ph.p_offset) + " + " + hex(ph.p_filesz) +
             ") lies outside the " + std::to_string(size) + " bytes";
    }
  }
  if (loads == 0) return std::string("no loadable segment");
  if (!dynamic) return std::string("no dynamic segment");

  // Section headers: not mapped, but a linker always writes them; a table cut off or pointing out
  // of the bytes means the file was cut or altered.
  if (eh.e_shnum == 0 && eh.e_shoff != 0) {
    // ELF marks a count too large for e_shnum by storing 0 there and the real count in the first
    // section header. A file with both fields zero has no section table and passes.
    return std::string("extended section count is not supported");
  }
  if (eh.e_shnum > kMaxSectionHeaders) {
    return "too many section headers (" + std::to_string(eh.e_shnum) + ")";
  }
  if (eh.e_shnum > 0) {
    if (eh.e_shentsize != sizeof(Elf64_Shdr)) return std::string("bad section header size");
    if (!inside(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr), size)) {
      return "truncated: section header table at " + hex(eh.e_shoff) + " lies outside the " + std::to_string(size) +
             " bytes";
    }
    if (eh.e_shstrndx != SHN_UNDEF && eh.e_shstrndx >= eh.e_shnum) {
      return std::string("section name table index out of range");
    }
    for (std::uint16_t i = 0; i < eh.e_shnum; ++i) {
      const auto sh = readAt<Elf64_Shdr>(bytes, eh.e_shoff + std::uint64_t(i) * sizeof(Elf64_Shdr));
      // A NOBITS section such as .bss has a size but occupies no file bytes, so its range may
      // rightly run past the end.
      if (sh.sh_type == SHT_NOBITS || sh.sh_type == SHT_NULL) continue;
      if (!inside(sh.sh_offset, sh.sh_size, size)) {
        return "truncated: section " + std::to_string(i) + " (" + hex(sh.sh_offset) + " + " + hex(sh.sh_size) +
               ") lies outside the " + std::to_string(size) + " bytes";
      }
    }
  }
  return std::nullopt;
}

// The loader compares this as text with the table's entry, so the digits must stay lowercase like
// the table's.
std::string sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest reads nothing for an empty input, but wants a valid pointer.
  static const std::uint8_t none = 0;
  const void* data = bytes.empty() ? &none : bytes.data();
  const CryptoApi* crypto = cryptoApi();
  if (!crypto) {
    // exchange returns the old value, so the error is logged once per process even when several
    // threads get here together.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) log::error("packages: no digests, so no package is accepted: " + cryptoLibrary().why());
    return {};
  }
  if (crypto->Digest(data, bytes.size(), md, &length, crypto->sha256(), nullptr) != 1 || length != 32) {
    return {};  // never matches a table entry, so a failing digest refuses the package
  }
  static const char* digits = "0123456789abcdef";
  std::string out(64, '0');
  // High half first: a byte 0xa7 at index 3 puts 'a' in out[6] and '7' in out[7].
  for (unsigned i = 0; i < 32; ++i) {
    out[2 * i] = digits[md[i] >> 4];
    out[2 * i + 1] = digits[md[i] & 15];
  }
  return out;
}

}  // namespace keyhole
