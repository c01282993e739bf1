// libepoxy on first use, for the `pavolette` binary: a headless drive never draws, and loading
// libepoxy at start (mapping it and binding its 3,500 symbols) was about a millisecond of every run.
//
// This file defines each libepoxy entry point the renderer calls (EpoxyEntryPoints.inc, read from
// the renderer's archive at build time) as a pointer to a small forwarder. The first call opens
// libepoxy and finds its own pointer of that name; every call goes on through it, so libepoxy's
// lazy resolution of GL and EGL works as it does when linked. The definitions are hidden: were the
// binary to export them, libepoxy would bind its own references to them once opened.
#define EPOXY_PUBLIC __attribute__((visibility("hidden"))) extern
#include "EpoxyOnDemand.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> opened{false};

constexpr const char* LIBRARY = "libepoxy.so.0";

// The library, opened on the first call; null when it cannot be loaded (said once).
void* Library() {
  static void* const handle = [] {
    void* h = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    opened = h != nullptr;
    if (!h) std::fprintf(stderr, "pavolette: cannot load %s: %s\n", LIBRARY, dlerror());
    return h;
  }();
  return handle;
}

// A symbol of libepoxy. Only a run that draws gets here, and it cannot draw without it.
void* Symbol(const char* name) {
  void* lib = Library();
  void* symbol = lib ? dlsym(lib, name) : nullptr;
  if (!symbol) {
    std::fprintf(stderr, "pavolette: %s has no %s; cannot draw\n", LIBRARY, name);
    std::abort();
  }
  return symbol;
}

template <class F>
struct Forward;
template <class R, class... A>
struct Forward<R (*)(A...)> {
  using Pointer = R (*)(A...);
  template <const char* NAME>
  static R Call(A... a) {
    static Pointer const* const real = static_cast<Pointer const*>(Symbol(NAME));
    return (*real)(a...);
  }
};

// libepoxy's plain functions; `fallback` when the library cannot be loaded.
template <class R, const char* NAME, class... A>
R CallFunction(R fallback, A... a) {
  if (!Library()) return fallback;
  static auto* const real = reinterpret_cast<R (*)(A...)>(Symbol(NAME));
  return real(a...);
}

}  // namespace

bool pv::EpoxyOpened() {
  return opened;
}

#define PV_EPOXY_POINTER(name)          \
  namespace {                           \
  constexpr char name##_NAME[] = #name; \
  }                                     \
  decltype(name) name = &Forward<decltype(name)>::Call<name##_NAME>;
#include "EpoxyEntryPoints.inc"
#undef PV_EPOXY_POINTER

namespace {
constexpr char NAME_HAS_EGL[] = "epoxy_has_egl";
constexpr char NAME_HAS_EGL_EXTENSION[] = "epoxy_has_egl_extension";
constexpr char NAME_EGL_VERSION[] = "epoxy_egl_version";
constexpr char NAME_HAS_GL_EXTENSION[] = "epoxy_has_gl_extension";
constexpr char NAME_IS_DESKTOP_GL[] = "epoxy_is_desktop_gl";
constexpr char NAME_GL_VERSION[] = "epoxy_gl_version";
constexpr char NAME_GLSL_VERSION[] = "epoxy_glsl_version";
constexpr char NAME_EXTENSION_IN_STRING[] = "epoxy_extension_in_string";
}  // namespace

// Without libepoxy there is no EGL: the renderer then says so and the run goes on without drawing.
bool epoxy_has_egl(void) {
  return CallFunction<bool, NAME_HAS_EGL>(false);
}
bool epoxy_has_egl_extension(EGLDisplay dpy, const char* extension) {
  return CallFunction<bool, NAME_HAS_EGL_EXTENSION>(false, dpy, extension);
}
int epoxy_egl_version(EGLDisplay dpy) {
  return CallFunction<int, NAME_EGL_VERSION>(0, dpy);
}
bool epoxy_has_gl_extension(const char* extension) {
  return CallFunction<bool, NAME_HAS_GL_EXTENSION>(false, extension);
}
bool epoxy_is_desktop_gl(void) {
  return CallFunction<bool, NAME_IS_DESKTOP_GL>(false);
}
int epoxy_gl_version(void) {
  return CallFunction<int, NAME_GL_VERSION>(0);
}
int epoxy_glsl_version(void) {
  return CallFunction<int, NAME_GLSL_VERSION>(0);
}
bool epoxy_extension_in_string(const char* extension_list, const char* ext) {
  return CallFunction<bool, NAME_EXTENSION_IN_STRING>(false, extension_list, ext);
}
