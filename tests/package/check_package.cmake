# SPDX-License-Identifier: MIT
# Installs the built library into a new prefix, checks what lands there, then
# builds and runs a small C program against it twice: through find_package(Zarn)
# and through pkg-config zarn.
#   -DKIND=so|dll|static -DBUILD=zarn build dir -DWORK=scratch dir -DCONSUMER=C source
#   -DCC=C compiler -DGENERATOR=CMake generator -DMAKE_PROGRAM=its build tool
#   -DTOOLCHAIN=file (cross builds, else empty) -DEMULATOR=runner (cross builds, else empty)
#   -DEXE_SUFFIX=suffix of programs -DPKG_CONFIG=program -DOBJDUMP=program
#   -DLIBDIR=lib dir relative to the prefix -DVERSION=x.y.z
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK}/prefix")
file(REMOVE_RECURSE "${WORK}")
run("cmake --install" ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}")

string(REGEX MATCH "^[0-9]+" major "${VERSION}")
set(expected include/zarn.h ${LIBDIR}/cmake/Zarn/ZarnConfig.cmake ${LIBDIR}/cmake/Zarn/ZarnConfigVersion.cmake
  ${LIBDIR}/pkgconfig/zarn.pc)
if(KIND STREQUAL "dll")
  set(runtime "bin/Zarn Library.dll")
  list(APPEND expected "${runtime}" ${LIBDIR}/libzarn.dll.a ${LIBDIR}/zarn.def)
elseif(KIND STREQUAL "so")
  set(runtime "${LIBDIR}/libzarn.so.${VERSION}")
  list(APPEND expected "${runtime}" ${LIBDIR}/libzarn.so.${major} ${LIBDIR}/libzarn.so)
else()
  list(APPEND expected ${LIBDIR}/libzarn.a)
endif()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(KIND STREQUAL "so")
  run("objdump" ${OBJDUMP} -p "${prefix}/${runtime}")
  if(NOT run_output MATCHES "SONAME +libzarn\\.so\\.${major}\n")
    message(FATAL_ERROR "libzarn.so.${VERSION} lacks the SONAME libzarn.so.${major}")
  endif()
endif()

# Runs a consumer (under the emulator of a cross build): a shared library is
# found through the loader path, a DLL beside the program as Windows looks
# for it.
function(run_consumer how exe)
  set(env "")
  if(KIND STREQUAL "dll")
    get_filename_component(dir "${exe}" DIRECTORY)
    file(COPY "${prefix}/${runtime}" DESTINATION "${dir}")
  elseif(KIND STREQUAL "so")
    set(env ${CMAKE_COMMAND} -E env "LD_LIBRARY_PATH=${prefix}/${LIBDIR}")
  endif()
  run("${how} consumer" ${env} ${EMULATOR} "${exe}")
  if(NOT run_output MATCHES "ok")
    message(FATAL_ERROR "${how} consumer printed: ${run_output}")
  endif()
  message(STATUS "${how}: ${run_output}")
endfunction()

# 1. find_package(Zarn) -> Zarn::zarn
get_filename_component(consumer_dir "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
set(config_args -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_PREFIX_PATH=${prefix}" "-DCONSUMER_SOURCE=${CONSUMER}"
  "-DCMAKE_C_COMPILER=${CC}")
if(TOOLCHAIN)
  # A cross toolchain searches only its sysroot, unless the prefix is a root too.
  list(APPEND config_args "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DCMAKE_FIND_ROOT_PATH=${prefix}")
endif()
run("consumer configure" ${CMAKE_COMMAND} -S "${consumer_dir}" -B "${WORK}/cmake" ${config_args})
run("consumer build" ${CMAKE_COMMAND} --build "${WORK}/cmake")
run_consumer("find_package" "${WORK}/cmake/consumer${EXE_SUFFIX}")

# 2. pkg-config zarn, with only the prefix's .pc files in view
set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/${LIBDIR}/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
run("pkg-config --modversion" ${PKG_CONFIG} --modversion zarn)
if(NOT run_output STREQUAL "${VERSION}\n")
  message(FATAL_ERROR "zarn.pc gives version ${run_output}, the header ${VERSION}")
endif()
run("pkg-config" ${PKG_CONFIG} --cflags --libs zarn)
separate_arguments(flags UNIX_COMMAND "${run_output}")
file(MAKE_DIRECTORY "${WORK}/pc")
set(exe "${WORK}/pc/consumer${EXE_SUFFIX}")
set(extra "")
if(KIND STREQUAL "dll")
  set(extra -static-libgcc)
endif()
run("pkg-config build" ${CC} "${CONSUMER}" ${flags} ${extra} -o "${exe}")
run_consumer("pkg-config" "${exe}")
