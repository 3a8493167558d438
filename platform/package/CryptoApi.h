#pragma once
// The digest functions of the crypto library, from the library opened when a package's digest is
// first checked (or ahead of that, after the window's first frame): a start loads no package from
// elsewhere. One table per process.

#include <openssl/evp.h>

#include "platform/core/LateLibrary.h"

namespace keyhole {

struct CryptoApi {
  decltype(&::EVP_Digest) Digest = nullptr;
  decltype(&::EVP_sha256) sha256 = nullptr;
};

// The library (for opening it ahead of need).
LateLibrary& cryptoLibrary();
// The table once the library is open (opening it now if need be); null when it cannot be loaded
// (cryptoLibrary().why() says why).
const CryptoApi* cryptoApi();

}  // namespace keyhole
