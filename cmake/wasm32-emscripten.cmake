# SPDX-License-Identifier: MIT
# Cross build for wasm32 with Debian's emscripten; programs run under Node.
# Emscripten's own toolchain file does the work; this one adds what Debian's
# packages need to link and run.
set(ZARN_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's install folder")
# Node 20 with this emscripten's output: the .wasm is read from disk only
# without the experimental fetch.
find_program(ZARN_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARN_NODE} --no-experimental-fetch)
include(${ZARN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
# The optimiser that runs at link time needs Node's acorn module (node-acorn).
set(ZARN_NODE_PATH /usr/share/nodejs CACHE PATH "Node module folder holding acorn")
foreach(lang C CXX)
  set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ZARN_NODE_PATH})
endforeach()
