# navro_embed_font(NAME): turns a font of the Linux console into NAME.inc, a list of bytes, in the current
# build folder.
function(navro_embed_font name)
    find_path(NAVRO_FONTS_DIR ${name}.psf.gz PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts
              DOC "The folder with the fonts of Debian's console-setup-linux" REQUIRED)
    set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/${name}.psf)
    execute_process(COMMAND gzip -dc ${NAVRO_FONTS_DIR}/${name}.psf.gz OUTPUT_FILE ${unpacked}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${unpacked} digits HEX)
    string(REGEX REPLACE ".." "0x\\0," bytes ${digits})
    file(CONFIGURE OUTPUT ${name}.inc CONTENT "${bytes}\n")
endfunction()
