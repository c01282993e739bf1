#pragma once
// libcurl, opened on the first request instead of linked: libcurl pulls in TLS, Kerberos, LDAP and
// SSH libraries, thirty shared objects that a run which never goes online would load and relocate
// at every start. The table holds the calls the client makes.
#include <curl/curl.h>

#include <string>

namespace pv {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_mime_init) mime_init;
  decltype(&curl_mime_addpart) mime_addpart;
  decltype(&curl_mime_name) mime_name;
  decltype(&curl_mime_data) mime_data;
  decltype(&curl_mime_filename) mime_filename;
  decltype(&curl_mime_type) mime_type;
  decltype(&curl_mime_free) mime_free;

  // The library, opened and set up (curl_global_init) once per process; null with `error` when
  // it cannot be opened or lacks a call. Main thread only.
  static const CurlLibrary* Get(std::string& error);
};

}  // namespace pv
