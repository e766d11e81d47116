# Writes `featureModules()` (shell/features.h) from the feature modules' route tables, so that each path is written once:
# in its module's table. A module's paths are the literals that open an entry, `{"/path", …`, in the files of its folder
# whose names end in routes.cpp. The shell's tests hold the result to the tables that the modules give when opened.
#
# cmake -DOUTPUT=file.cpp -DMODULES=name=folder,name=folder,... -P FeatureModules.cmake

string(REPLACE "," ";" modules "${MODULES}")
set(entries "")
foreach(module IN LISTS modules)
    string(REGEX REPLACE "=.*" "" name "${module}")
    string(REGEX REPLACE "^[^=]*=" "" folder "${module}")
    file(GLOB_RECURSE tables "${folder}/*routes.cpp")
    list(SORT tables)
    set(paths "")
    foreach(table IN LISTS tables)
        file(READ "${table}" text)
        string(REGEX MATCHALL "{\"/[^\"]*\"" found "${text}")
        foreach(path IN LISTS found)
            string(SUBSTRING "${path}" 1 -1 path)
            string(APPEND paths "             ${path},\n")
        endforeach()
    endforeach()
    if(paths STREQUAL "")
        message(FATAL_ERROR "No route table of the feature module ${name} names a path (${folder}/*routes.cpp)")
    endif()
    string(APPEND entries "        {\"${name}\",\n         {\n${paths}         }},\n")
endforeach()

file(WRITE "${OUTPUT}.new" "// Written by the build from the feature modules' route tables (cmake/FeatureModules.cmake).

#include \"shell/features.h\"

namespace ondrel {

const QList<FeatureModule>& featureModules()
{
    static const QList<FeatureModule> modules{
${entries}    };
    return modules;
}

} // namespace ondrel
")
# Unchanged paths leave the library as it is.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
