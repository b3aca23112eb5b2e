# SPDX-License-Identifier: MIT
# Cross build for Linux on another processor with Debian's cross compiler
# ZARN_CROSS_TRIPLE-g++ (set with CMAKE_SYSTEM_PROCESSOR and ZARN_CROSS_QEMU
# by the toolchain file that includes this one). Programs run under
# qemu-user, which finds the target's loader and libraries in the sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZARN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZARN_CROSS_TRIPLE}-g++)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZARN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARN_CROSS_QEMU} -L /usr/${ZARN_CROSS_TRIPLE})
