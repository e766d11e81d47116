# Fetches the client library's two npm packages into DEST, unpacked as DEST/native and DEST/messages:
#   cmake -DDEST=... -DVERSION=... -P fetch.cmake
find_program(NPM npm REQUIRED)
file(MAKE_DIRECTORY ${DEST}/packs)
foreach(package native:@livekit/rtc-ffi-bindings-linux-x64-gnu messages:@livekit/rtc-ffi-bindings)
    string(REPLACE ":" ";" parts ${package})
    list(GET parts 0 folder)
    list(GET parts 1 name)
    execute_process(COMMAND ${NPM} pack --silent --pack-destination ${DEST}/packs ${name}@${VERSION}
        OUTPUT_VARIABLE tarball OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${DEST}/${folder})
    file(ARCHIVE_EXTRACT INPUT ${DEST}/packs/${tarball} DESTINATION ${DEST}/${folder})
endforeach()
