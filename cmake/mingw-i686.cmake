# SPDX-License-Identifier: MIT
# Cross build of the 32-bit Windows DLL with mingw-w64; tests run under Wine.
set(ZARN_MINGW_ARCH i686)
set(ZARN_WINE wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
