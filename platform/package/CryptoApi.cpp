#include "platform/package/CryptoApi.h"

#include <openssl/opensslv.h>

namespace keyhole {
namespace {

CryptoApi table;

bool bind(LateLibrary& l) { return l.function(table.Digest, "EVP_Digest") && l.function(table.sha256, "EVP_sha256"); }

#define KEYHOLE_STRINGIFY2(x) #x
#define KEYHOLE_STRINGIFY(x) KEYHOLE_STRINGIFY2(x)

}  // namespace

LateLibrary& cryptoLibrary() {
  // The library of the major version the headers describe.
  static LateLibrary library("libcrypto.so." KEYHOLE_STRINGIFY(OPENSSL_VERSION_MAJOR), bind);
  return library;
}

const CryptoApi* cryptoApi() { return cryptoLibrary().open() ? &table : nullptr; }

}  // namespace keyhole
