# Installs the build into a fresh prefix and runs the installed game headless: it must load a
# built-in scene from the assets installed beside it, not from the source tree it was built from.
# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(f bin/pavolette share/pavolette/assets/scenes/sandbox.json share/applications/pavolette.desktop
          share/icons/hicolor/scalable/apps/pavolette.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/pavolette" --headless --verbose --scene sandbox --frames 5
                        --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${PREFIX}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "scene sandbox, 5 frames, [0-9.]+ s game time, 0 errors: ok")
  message(FATAL_ERROR "the installed game did not run the sandbox (${rc}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "built-in assets from ${PREFIX}/share/pavolette/assets\n")
  message(FATAL_ERROR "the installed game did not read its own assets:\n${err}")
endif()
