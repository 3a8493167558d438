#pragma once
// The functions of the transfer library that HttpFetch calls, from the library opened when the
// first web address is fetched (or ahead of that, after the window's first frame): local files and
// a start without the network never load it. One table per process, filled once.

#include <curl/curl.h>

#include "platform/core/LateLibrary.h"

namespace keyhole {

struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

// The library (for opening it ahead of need).
LateLibrary& curlLibrary();
// The table once the library is open and initialised (opening it now if need be); null when it
// cannot be loaded (curlLibrary().why() says why).
const CurlApi* curlApi();
// The table for code that holds a handle (so curlApi() has succeeded before).
const CurlApi& curlLoaded();

}  // namespace keyhole
