set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/ondrel")

find_program(CCACHE ccache)
if(CCACHE)
    # Without these, ccache refuses every file that uses a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()

add_compile_definitions(QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_BEFORE=0x060400)
add_compile_options(
    -Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
    -Wno-missing-field-initializers # option structs are filled in part on purpose
    -Wno-deprecated-declarations # libstdc++ 12 trips it in its own stable_sort; Qt's deprecated API is switched off
    -fno-semantic-interposition
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
# The library's references to its own data (vtables, type information, statics) bind at link time as its calls do, so
# the loader looks none of them up at start; its relative relocations are packed, so there are fewer pages to read.
# Functions whose code is the same (template instances, mostly) are kept once, unless their address is taken.
add_link_options(-fuse-ld=lld-19 LINKER:--as-needed LINKER:-Bsymbolic LINKER:-z,pack-relative-relocs LINKER:--icf=safe)

if(ONDREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every .cpp below the given folders, so that a new file needs no edit of the build.
function(ondrel_sources out)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

set(ONDREL_CORE_HEADERS
    <algorithm> <chrono> <coroutine> <functional> <memory> <optional> <vector>
    <QDateTime> <QHash> <QJsonArray> <QJsonObject> <QObject> <QPointer> <QSet> <QTimer> <QUrl>)
set(ONDREL_WIDGET_HEADERS
    ${ONDREL_CORE_HEADERS}
    <QAbstractButton> <QApplication> <QBoxLayout> <QKeyEvent> <QPainter> <QPainterPath> <QVariantAnimation> <QWidget>)
