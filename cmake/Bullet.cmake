# Bullet: the target pv::bullet (LinearMath, BulletCollision, BulletDynamics), and
# PAVOLETTE_BULLET_STATIC, set when it is built here.
#
# Built from its pinned source (cmake/BulletSource.txt, fetched by scripts/bootstrap) as static
# libraries, so a process start relocates none of Bullet's thousands of symbols. Without a verified
# archive the system's shared Bullet (libbullet-dev) stands in.
#
# The flags are the ones Debian's libbullet3.24 is built with (CMake RelWithDebInfo and dpkg's
# hardening: -O2, NDEBUG, stack protector, _FORTIFY_SOURCE=2, gnu++17, no definitions of Bullet's
# own for these three libraries at its default options), so the drives come out the same to the
# bit; debug information, which changes no code, is left out, and each function gets its own
# section for the linker to drop the unused ones. Never fast-math or contraction: floating point
# stays as written. Bullet is nobody's code
# here: it compiles without warnings or sanitizers and without the project's precompiled headers
# (a sanitized build checks our code, and Bullet behaves there as the shipped one does).
option(PAVOLETTE_BULLET_FROM_SOURCE "Build Bullet from its pinned source (else link the system's)" ON)

file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/BulletSource.txt pin REGEX "^[A-Z0-9]+=")
foreach(line IN LISTS pin)
  string(REGEX MATCH "^([A-Z0-9]+)=(.*)$" _ "${line}")
  set(BULLET_PIN_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

if(DEFINED ENV{PAVOLETTE_CACHE_DIR})
  set(cache "$ENV{PAVOLETTE_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(cache "$ENV{XDG_CACHE_HOME}/pavolette")
else()
  set(cache "$ENV{HOME}/.cache/pavolette")
endif()
set(PAVOLETTE_BULLET_ARCHIVE "${cache}/${BULLET_PIN_FILE}" CACHE FILEPATH "Bullet's source archive")

# Unpacks the archive into the build folder when its checksum matches the pin; sets BULLET_SOURCE
# to Bullet's src/ folder, or leaves it empty with the reason in BULLET_MISSING.
function(pv_unpack_bullet)
  set(BULLET_SOURCE "" PARENT_SCOPE)
  if(NOT EXISTS "${PAVOLETTE_BULLET_ARCHIVE}")
    set(BULLET_MISSING "${PAVOLETTE_BULLET_ARCHIVE} is missing (scripts/bootstrap fetches it)" PARENT_SCOPE)
    return()
  endif()
  file(SHA256 "${PAVOLETTE_BULLET_ARCHIVE}" sum)
  if(NOT sum STREQUAL BULLET_PIN_SHA256)
    set(BULLET_MISSING "${PAVOLETTE_BULLET_ARCHIVE} does not match its sha256 in cmake/BulletSource.txt" PARENT_SCOPE)
    return()
  endif()
  set(dest "${CMAKE_BINARY_DIR}/_deps/bullet")
  set(stamp "${dest}/unpacked-${sum}")
  if(NOT EXISTS "${stamp}")
    file(REMOVE_RECURSE "${dest}")
    set(top "${BULLET_PIN_TOP}/src")
    # TOUCH: the files are newer than any object of an earlier archive, so those get rebuilt.
    file(ARCHIVE_EXTRACT INPUT "${PAVOLETTE_BULLET_ARCHIVE}" DESTINATION "${dest}" TOUCH
         PATTERNS ${top}/LinearMath ${top}/BulletCollision ${top}/BulletDynamics
                  ${top}/btBulletCollisionCommon.h ${top}/btBulletDynamicsCommon.h ${BULLET_PIN_TOP}/LICENSE.txt)
    file(TOUCH "${stamp}")
  endif()
  set(BULLET_SOURCE "${dest}/${BULLET_PIN_TOP}/src" PARENT_SCOPE)
endfunction()

# The sources one of Bullet's libraries lists in its own CMakeLists.txt (SET(NAME_SRCS ...)).
function(pv_bullet_sources lib out)
  file(READ "${BULLET_SOURCE}/${lib}/CMakeLists.txt" text)
  string(REGEX MATCH "SET\\(${lib}_SRCS([^)]*)\\)" _ "${text}")
  string(REGEX REPLACE "#[^\n]*" "" list "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "[^ \t\r\n]+\\.cpp" files "${list}")
  list(TRANSFORM files PREPEND "${BULLET_SOURCE}/${lib}/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

if(PAVOLETTE_BULLET_FROM_SOURCE)
  pv_unpack_bullet()
endif()

if(BULLET_SOURCE)
  set(previous)
  foreach(lib LinearMath BulletCollision BulletDynamics)
    pv_bullet_sources(${lib} sources)
    add_library(${lib} STATIC ${sources})
    # Only these options: none of the project's warnings, -Werror or sanitizers.
    set_target_properties(${lib} PROPERTIES
      COMPILE_OPTIONS "-O2;-w;-ffp-contract=off;-fstack-protector-strong;-ffunction-sections;-fdata-sections"
      COMPILE_DEFINITIONS "NDEBUG;_FORTIFY_SOURCE=2"
      CXX_STANDARD 17 CXX_EXTENSIONS ON
      DISABLE_PRECOMPILE_HEADERS ON)
    target_include_directories(${lib} SYSTEM PUBLIC ${BULLET_SOURCE})
    target_link_libraries(${lib} PUBLIC ${previous})
    set(previous ${lib})
  endforeach()
  add_library(pv::bullet ALIAS BulletDynamics)
  set(PAVOLETTE_BULLET_STATIC ON)
  message(STATUS "Bullet: static, built from ${PAVOLETTE_BULLET_ARCHIVE}")
else()
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
  add_library(pv::bullet ALIAS PkgConfig::BULLET)
  set(PAVOLETTE_BULLET_STATIC OFF)
  if(PAVOLETTE_BULLET_FROM_SOURCE)
    message("Bullet: ${BULLET_MISSING}; linking the system's shared Bullet instead")
  endif()
endif()
