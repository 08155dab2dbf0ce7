# Sanitizer flags for everything a checking build compiles and links.
add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(-fsanitize=${VELMORA_SANITIZE})
