# hostelry_warnings(TARGET): the warnings every target of the project is
# compiled with, set on the target rather than for the whole directory, so
# that code from outside (GoogleTest, Google Benchmark) keeps its own.
function(hostelry_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O3 reports -Wrestrict overlaps inside libstdc++'s own string
  # concatenation that cannot happen (GCC bug 105329); it says nothing of our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
