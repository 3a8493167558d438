/*
 * Fills one table of libcurl functions when the library is opened. curlApi() opens it if need be
 * and gives the table or null, while curlLoaded() returns the same table unchecked, its pointers
 * null until bind() has filled them.
 */
#include "platform/net/CurlApi.h"

namespace keyhole {
namespace {

CurlApi table;

// The && chain stops at the first failed lookup, so global_init is called only with the whole
// table filled.
bool bind(LateLibrary& l) {
  CurlApi& t = table;
  bool ok = l.function(t.global_init, "curl_global_init") && l.function(t.easy_init, "curl_easy_init") &&
            l.function(t.easy_setopt, "curl_easy_setopt") && l.function(t.easy_getinfo, "curl_easy_getinfo") &&
            l.function(t.easy_strerror, "curl_easy_strerror") && l.function(t.easy_cleanup, "curl_easy_cleanup") &&
            l.function(t.multi_init, "curl_multi_init") && l.function(t.multi_add_handle, "curl_multi_add_handle") &&
            l.function(t.multi_remove_handle, "curl_multi_remove_handle") &&
            l.function(t.multi_perform, "curl_multi_perform") &&
            l.function(t.multi_info_read, "curl_multi_info_read") && l.function(t.multi_poll, "curl_multi_poll") &&
            l.function(t.multi_cleanup, "curl_multi_cleanup");
  // Once per process, on the opening thread, before anyone can make a handle.
  return ok && t.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

LateLibrary& curlLibrary() {
  // Built on the first call, and only once even if threads race to it.
  static LateLibrary library("libcurl.so.4", bind);
  return library;
}

const CurlApi* curlApi() { return curlLibrary().open() ? &table : nullptr; }

const CurlApi& curlLoaded() { return table; }

}  // namespace keyhole
