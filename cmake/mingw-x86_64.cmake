# SPDX-License-Identifier: MIT
# Cross build of the 64-bit Windows DLL with mingw-w64; tests run under the
# 64-bit Wine loader, in a prefix of their own (a 32-bit prefix refuses
# 64-bit programs).
set(ZARN_MINGW_ARCH x86_64)
set(ZARN_WINE /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
