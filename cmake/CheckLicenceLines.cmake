# Fails, naming the files, when a C or C++ source under src/, tests/, bench/ or fuzz/ does not
# begin with the licence line "// SPDX-License-Identifier: GPL-3.0-or-later".
#   cmake -DSOURCE_DIR=... -P cmake/CheckLicenceLines.cmake
set(expected "// SPDX-License-Identifier: GPL-3.0-or-later")
file(GLOB_RECURSE sources LIST_DIRECTORIES false
  ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
  ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
  ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.c
  ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)
set(missing)
foreach(source IN LISTS sources)
  file(STRINGS ${source} first LIMIT_COUNT 1)
  if(NOT first STREQUAL expected)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " names)
  message(FATAL_ERROR "These sources do not begin with the line '${expected}':\n  ${names}")
endif()
