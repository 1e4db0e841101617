# Compiler and linker settings of every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Texts are bytes of code page 437, so char is unsigned everywhere. GCC 12 warns falsely about overlapping
# copies inside std::string's operator+.
add_compile_options(-funsigned-char -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict
                    -Wno-char-subscripts)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
include_directories(${CMAKE_SOURCE_DIR})

if(NAVRO_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-Og -g1")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # The tests start thousands of programs; with little to load and to relocate, each takes half the time.
    add_link_options(-fsanitize=address,undefined -no-pie -static-libasan -static-libubsan -static-libstdc++
                     -static-libgcc)
    # The compiler driver names the static UBSan runtime after libstdc++, yet the runtime needs __dynamic_cast
    # from it. A linker that reads each archive once, as GNU ld does, then leaves that undefined in any program
    # that does not happen to use it itself; naming the runtime once more before libstdc++ puts them in order.
    set(CMAKE_CXX_STANDARD_LIBRARIES "-Wl,--push-state,-Bstatic -lubsan -Wl,--pop-state")
endif()

# Used when present; they only make the build quicker.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
