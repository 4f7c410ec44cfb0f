# Every target of the project gets the same warning set; CI turns them into errors.
add_library(brantix_options INTERFACE)
target_compile_options(brantix_options INTERFACE -Wall -Wextra -Wpedantic)
if(BRANTIX_WERROR)
  target_compile_options(brantix_options INTERFACE -Werror)
endif()
if(BRANTIX_SANITIZE)
  target_compile_options(brantix_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(brantix_options INTERFACE -fsanitize=address,undefined)
endif()
# Includes are rooted at src/ ("platform/Paths.h", "foundation/ucGlobal.h").
target_include_directories(brantix_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
