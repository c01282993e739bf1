/*
 * Opens libcurl at run time and fills one process-wide table of its functions, which callers use
 * instead of linked symbols. The first Get does the work and settles the outcome; later calls
 * return the same table or the same error, so a failed open is not tried again.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace pv {
namespace {

// The name the library's soname has had since libcurl 7.16; both Debian flavours (OpenSSL and
// GnuTLS) install it.
constexpr const char* LIBRARY = "libcurl.so.4";

// Looks a symbol up as a pointer of the type of out. The first absent name stays in missing, so
// the error names one function even when several are lacking.
template <class F>
bool Take(void* handle, const char* name, F& out, std::string& missing) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  static CurlLibrary api;
  static std::string failure;
  static bool tried = false;
  if (tried) {
    error = failure;
    return failure.empty() ? &api : nullptr;
  }
  // Set before the attempt, so that a failure on any path below is final and global_init cannot
  // run twice.
  tried = true;
  // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a transfer;
  // RTLD_LOCAL keeps libcurl's symbols out of the lookups of libraries loaded later.
  void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    failure = std::string("cannot open ") + LIBRARY + (why ? std::string(": ") + why : std::string());
    error = failure;
    return nullptr;
  }
  std::string missing;
  Take(handle, "curl_global_init", api.global_init, missing);
  Take(handle, "curl_multi_init", api.multi_init, missing);
  Take(handle, "curl_multi_setopt", api.multi_setopt, missing);
  Take(handle, "curl_multi_cleanup", api.multi_cleanup, missing);
  Take(handle, "curl_multi_add_handle", api.multi_add_handle, missing);
  Take(handle, "curl_multi_remove_handle", api.multi_remove_handle, missing);
  Take(handle, "curl_multi_perform", api.multi_perform, missing);
  Take(handle, "curl_multi_poll", api.multi_poll, missing);
  Take(handle, "curl_multi_info_read", api.multi_info_read, missing);
  Take(handle, "curl_easy_init", api.easy_init, missing);
  Take(handle, "curl_easy_setopt", api.easy_setopt, missing);
  Take(handle, "curl_easy_getinfo", api.easy_getinfo, missing);
  Take(handle, "curl_easy_cleanup", api.easy_cleanup, missing);
  Take(handle, "curl_easy_strerror", api.easy_strerror, missing);
  Take(handle, "curl_slist_append", api.slist_append, missing);
  Take(handle, "curl_slist_free_all", api.slist_free_all, missing);
  Take(handle, "curl_mime_init", api.mime_init, missing);
  Take(handle, "curl_mime_addpart", api.mime_addpart, missing);
  Take(handle, "curl_mime_name", api.mime_name, missing);
  Take(handle, "curl_mime_data", api.mime_data, missing);
  Take(handle, "curl_mime_filename", api.mime_filename, missing);
  Take(handle, "curl_mime_type", api.mime_type, missing);
  Take(handle, "curl_mime_free", api.mime_free, missing);
  // global_init is called only when no name is missing, as its own pointer could otherwise be
  // null.
  if (!missing.empty()) {
    failure = std::string(LIBRARY) + " lacks " + missing;
  } else if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    failure = "libcurl does not initialise";
  }
  // The handle stays open for the rest of the process: transfers live until the engine goes.
  error = failure;
  return failure.empty() ? &api : nullptr;
}

}  // namespace pv
