# One interface target carries the settings every target of ours shares.
add_library(nembrisca_options INTERFACE)
target_compile_features(nembrisca_options INTERFACE cxx_std_20)
target_compile_definitions(nembrisca_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS)
target_compile_options(nembrisca_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor)
if(NEMBRISCA_WERROR)
  target_compile_options(nembrisca_options INTERFACE -Werror)
endif()
# The fuzz build instruments everything it compiles, the core above all, so that every parser's
# branches guide the fuzzer; UBSan stops at its first report, so that the fuzzer sees it as a crash.
if(NEMBRISCA_FUZZ)
  target_compile_options(nembrisca_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(nembrisca_options INTERFACE -fsanitize=address,undefined)
elseif(NEMBRISCA_SANITIZE)
  # A UBSan report ends the program, so that the test that met it fails instead of passing with a
  # line on stderr.
  target_compile_options(nembrisca_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(nembrisca_options INTERFACE -fsanitize=address,undefined)
endif()

# Geometry and colour arithmetic is where silent narrowing bites; those files opt in.
set(NEMBRISCA_CONVERSION_WARNINGS -Wconversion -Wno-sign-conversion)
