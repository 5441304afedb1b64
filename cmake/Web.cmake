# The WebAssembly build for phones' browsers (Debian's emscripten).
#
# include(cmake/Web.cmake) from the top-level CMakeLists.txt. Outside an
# emscripten configure it does nothing. Inside one it:
#   - finds the SDL2 family built by tools/web/build-web-libs.sh in
#     FLAGQUIZ_WEB_PREFIX (empty: runs the script, which answers at once when
#     its cache is valid, and uses the prefix it prints);
#   - defines the targets the desktop build links: SDL2::SDL2,
#     SDL2_image::SDL2_image, SDL2_ttf::SDL2_ttf, SDL2_mixer::SDL2_mixer;
#   - makes find_package(nlohmann_json), find_package(fmt) and
#     find_package(CLI11) find the header-only libraries of the host (copied,
#     so that /usr/include never gets onto the wasm compiler's include path);
#   - offers flagquiz_web_link(<target> ...), which adds the link flags and
#     stages the page (web/) with the program's files in <output dir>/site/,
#     a folder that holds only what is served.
#
# The same file also runs as a script (cmake -P) to stage the page after a
# link; see _flagquiz_web_stage below.

# The page's icons, in <resources>/icons/ (tools/art draws them): "any" ones
# and maskable ones (the picture inside the middle circle, for the shapes a
# phone cuts icons to).
set(FLAGQUIZ_WEB_ICONS icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)

# --- Script mode: stage the page next to a linked program --------------------
# Inputs: FLAGQUIZ_WEB_STAGE=1, APP (output base name), OUT_DIR (where the
# program was linked), SITE_DIR (the folder to publish), PAGE_DIR, ICON_DIR
# (may be empty or missing), LATE_LIST and RES_DIR (the files fetched later, may
# be empty).
if(CMAKE_SCRIPT_MODE_FILE AND FLAGQUIZ_WEB_STAGE)
  cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
  foreach(var APP OUT_DIR SITE_DIR PAGE_DIR)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
      message(FATAL_ERROR "Web.cmake staging: ${var} is not set")
    endif()
  endforeach()

  # The build id names exactly this build: the program's files and the page.
  set(_id_input "")
  foreach(file "${OUT_DIR}/${APP}.js" "${OUT_DIR}/${APP}.wasm" "${OUT_DIR}/${APP}.data"
               "${PAGE_DIR}/index.html" "${PAGE_DIR}/sw.js" "${PAGE_DIR}/manifest.webmanifest")
    if(EXISTS "${file}")
      file(SHA256 "${file}" _hash)
      string(APPEND _id_input "${_hash}\n")
    endif()
  endforeach()
  if(ICON_DIR)
    foreach(icon IN LISTS FLAGQUIZ_WEB_ICONS)
      if(EXISTS "${ICON_DIR}/${icon}")
        file(SHA256 "${ICON_DIR}/${icon}" _hash)
        string(APPEND _id_input "${_hash}\n")
      endif()
    endforeach()
  endif()
  string(SHA256 _id "${_id_input}")
  string(SUBSTRING "${_id}" 0 16 FLAGQUIZ_BUILD_ID)
  set(FLAGQUIZ_APP "${APP}")

  # The site folder holds what is served and nothing else: every file staged
  # here is listed in _published, and whatever else is found is removed.
  file(MAKE_DIRECTORY "${SITE_DIR}")
  set(_published index.html sw.js manifest.webmanifest)

  # Files the service worker stores when it installs (the page and what it
  # shows before the game runs), and those it stores as the page first asks
  # for them (the big ones, so they are downloaded once).
  set(_install "./" "manifest.webmanifest")
  set(_later "")
  foreach(ext js wasm data)
    if(EXISTS "${OUT_DIR}/${APP}.${ext}")
      file(COPY_FILE "${OUT_DIR}/${APP}.${ext}" "${SITE_DIR}/${APP}.${ext}" ONLY_IF_DIFFERENT)
      list(APPEND _published "${APP}.${ext}")
      list(APPEND _later "${APP}.${ext}?v=${FLAGQUIZ_BUILD_ID}")
    elseif(NOT ext STREQUAL "data")
      message(FATAL_ERROR "Web page: ${OUT_DIR}/${APP}.${ext} is missing")
    endif()
  endforeach()
  # Files the program fetches itself when it needs them (LATE_LIST, written by flagquiz_web_link: one
  # "path width height sha256" line each, paths relative to RES_DIR), served beside the page under the same
  # paths.
  if(LATE_LIST AND EXISTS "${LATE_LIST}")
    file(STRINGS "${LATE_LIST}" _late_lines)
    foreach(line IN LISTS _late_lines)
      string(REGEX REPLACE " .*$" "" _file "${line}")
      get_filename_component(_dir "${SITE_DIR}/${_file}" DIRECTORY)
      file(MAKE_DIRECTORY "${_dir}")
      file(COPY_FILE "${RES_DIR}/${_file}" "${SITE_DIR}/${_file}" ONLY_IF_DIFFERENT)
      list(APPEND _published "${_file}")
    endforeach()
  endif()
  foreach(icon IN LISTS FLAGQUIZ_WEB_ICONS)
    if(ICON_DIR AND EXISTS "${ICON_DIR}/${icon}")
      file(MAKE_DIRECTORY "${SITE_DIR}/icons")
      file(COPY_FILE "${ICON_DIR}/${icon}" "${SITE_DIR}/icons/${icon}" ONLY_IF_DIFFERENT)
      list(APPEND _install "icons/${icon}")
      list(APPEND _published "icons/${icon}")
    else()
      message(WARNING "Web page: ${ICON_DIR}/${icon} is missing; the page has no such icon")
    endif()
  endforeach()
  foreach(list_name install later)
    set(_js "[")
    set(_sep "")
    foreach(item IN LISTS _${list_name})
      string(APPEND _js "${_sep}'${item}'")
      set(_sep ", ")
    endforeach()
    string(APPEND _js "]")
    string(TOUPPER "${list_name}" _upper)
    set(FLAGQUIZ_${_upper}_FILES "${_js}")
  endforeach()

  configure_file("${PAGE_DIR}/index.html" "${SITE_DIR}/index.html" @ONLY)
  configure_file("${PAGE_DIR}/sw.js" "${SITE_DIR}/sw.js" @ONLY)
  configure_file("${PAGE_DIR}/manifest.webmanifest" "${SITE_DIR}/manifest.webmanifest" COPYONLY)
  # Beside the site, not in it: for scripts that want to know which build they serve.
  file(WRITE "${OUT_DIR}/build-id.txt" "${FLAGQUIZ_BUILD_ID}\n")

  file(GLOB_RECURSE _found LIST_DIRECTORIES false RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
  foreach(file IN LISTS _found)
    if(NOT file IN_LIST _published)
      file(REMOVE "${SITE_DIR}/${file}")
      message(STATUS "Web page: removed ${file}, which is not part of the page")
    endif()
  endforeach()
  file(GLOB _dirs LIST_DIRECTORIES true "${SITE_DIR}/*")
  foreach(dir IN LISTS _dirs)
    if(IS_DIRECTORY "${dir}")
      file(GLOB _inside "${dir}/*")
      if(NOT _inside)
        file(REMOVE_RECURSE "${dir}")
      endif()
    endif()
  endforeach()
  message(STATUS "Web page staged in ${SITE_DIR} (build ${FLAGQUIZ_BUILD_ID})")
  return()
endif()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  return()
endif()
include_guard(GLOBAL)

set(FLAGQUIZ_WEB_DIR "${CMAKE_CURRENT_LIST_DIR}/.." CACHE INTERNAL "")
get_filename_component(FLAGQUIZ_WEB_DIR "${FLAGQUIZ_WEB_DIR}" ABSOLUTE)

set(FLAGQUIZ_WEB_PREFIX "" CACHE PATH
  "Prefix holding the SDL2 family for emscripten (empty: run tools/web/build-web-libs.sh)")
option(FLAGQUIZ_WEB_EXCEPTIONS
  "Build with C++ exceptions (otherwise a throw aborts the whole page)" ON)

# Debian's emscripten runs node at link time and needs this to find its
# node modules (acorn). Set it for configure-time runs here, and for the
# build's link steps through a launcher, so a plain "cmake --build" works.
if(NOT "$ENV{NODE_PATH}" MATCHES "/usr/share/nodejs")
  set(ENV{NODE_PATH} "/usr/share/nodejs")
endif()
foreach(_lang C CXX)
  if(NOT CMAKE_${_lang}_LINKER_LAUNCHER)
    set(CMAKE_${_lang}_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  endif()
endforeach()

if(FLAGQUIZ_WEB_PREFIX)
  set(_flagquiz_web_prefix "${FLAGQUIZ_WEB_PREFIX}")
else()
  message(STATUS "Web: asking tools/web/build-web-libs.sh for the libraries (first run takes minutes)")
  execute_process(
    COMMAND bash "${FLAGQUIZ_WEB_DIR}/tools/web/build-web-libs.sh"
    OUTPUT_VARIABLE _out
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "tools/web/build-web-libs.sh failed (${_rc})")
  endif()
  string(STRIP "${_out}" _out)
  string(REGEX REPLACE "^.*\n" "" _flagquiz_web_prefix "${_out}")
endif()
if(NOT EXISTS "${_flagquiz_web_prefix}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "Web: no SDL2 for emscripten in '${_flagquiz_web_prefix}'. "
    "Run tools/web/build-web-libs.sh and pass its last line as -DFLAGQUIZ_WEB_PREFIX=...")
endif()
message(STATUS "Web: libraries from ${_flagquiz_web_prefix}")

# The toolchain searches only below its find roots; add the prefix as one.
list(APPEND CMAKE_FIND_ROOT_PATH "${_flagquiz_web_prefix}")
list(APPEND CMAKE_PREFIX_PATH "${_flagquiz_web_prefix}")
set(SDL2_DIR "${_flagquiz_web_prefix}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_image_DIR "${_flagquiz_web_prefix}/lib/cmake/SDL2_image" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${_flagquiz_web_prefix}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${_flagquiz_web_prefix}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)

if(FLAGQUIZ_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# SDL2_image decodes PNG and JPEG with stb_image here, yet its installed
# config still asks for libjpeg and libpng. Empty targets answer that.
if(NOT TARGET JPEG::JPEG)
  add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# Only the static libraries exist; give them the desktop names.
foreach(pair "SDL2::SDL2|SDL2::SDL2-static"
             "SDL2_image::SDL2_image|SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf|SDL2_ttf::SDL2_ttf-static"
             "SDL2_mixer::SDL2_mixer|SDL2_mixer::SDL2_mixer-static")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 _name)
  list(GET pair 1 _static)
  if(NOT TARGET ${_name})
    if(NOT TARGET ${_static})
      message(FATAL_ERROR "Web: ${_static} is missing from ${_flagquiz_web_prefix}")
    endif()
    add_library(${_name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${_name} PROPERTIES INTERFACE_LINK_LIBRARIES "${_static};SDL2::SDL2-static")
  endif()
endforeach()

# --- Header-only libraries of the host ---------------------------------------
# Their host config files point at /usr/include, which must not reach the
# wasm compiler (glibc's headers would shadow emscripten's libc). Copy the
# headers into the build tree and answer find_package() with a small config.
set(_flagquiz_web_deps "${CMAKE_BINARY_DIR}/web-deps")

function(_flagquiz_web_header_package name header_dir version target defines)
  set(_src "/usr/include/${header_dir}")
  if(NOT EXISTS "${_src}")
    return()
  endif()
  set(_inc "${_flagquiz_web_deps}/include")
  set(_cfg "${_flagquiz_web_deps}/lib/cmake/${name}")
  file(COPY "${_src}" DESTINATION "${_inc}")
  set(_body "if(NOT TARGET ${target})\n  add_library(${target} INTERFACE IMPORTED GLOBAL)\n")
  string(APPEND _body "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_inc}\"")
  if(defines)
    string(APPEND _body " INTERFACE_COMPILE_DEFINITIONS \"${defines}\"")
  endif()
  string(APPEND _body ")\nendif()\n")
  file(WRITE "${_cfg}/${name}Config.cmake" "${_body}${ARGN}")
  include(CMakePackageConfigHelpers)
  write_basic_package_version_file("${_cfg}/${name}ConfigVersion.cmake"
    VERSION ${version} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
  set(${name}_DIR "${_cfg}" CACHE PATH "" FORCE)
endfunction()

function(_flagquiz_web_header_version file major_re minor_re patch_re out)
  if(NOT EXISTS "${file}")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${file}" _lines REGEX "${major_re}|${minor_re}|${patch_re}")
  set(_v "")
  foreach(re IN ITEMS "${major_re}" "${minor_re}" "${patch_re}")
    set(_part 0)
    foreach(line IN LISTS _lines)
      if(line MATCHES "${re}")
        set(_part "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    list(APPEND _v "${_part}")
  endforeach()
  list(JOIN _v "." _v)
  set(${out} "${_v}" PARENT_SCOPE)
endfunction()

# nlohmann-json 3.11 keeps its version in detail/abi_macros.hpp, older ones
# in json.hpp.
set(_nlohmann_header "/usr/include/nlohmann/detail/abi_macros.hpp")
if(NOT EXISTS "${_nlohmann_header}")
  set(_nlohmann_header "/usr/include/nlohmann/json.hpp")
endif()
_flagquiz_web_header_version("${_nlohmann_header}"
  "#define NLOHMANN_JSON_VERSION_MAJOR ([0-9]+)"
  "#define NLOHMANN_JSON_VERSION_MINOR ([0-9]+)"
  "#define NLOHMANN_JSON_VERSION_PATCH ([0-9]+)" _nlohmann_version)
if(_nlohmann_version)
  _flagquiz_web_header_package(nlohmann_json nlohmann "${_nlohmann_version}"
    nlohmann_json::nlohmann_json "")
endif()

_flagquiz_web_header_version("/usr/include/CLI/Version.hpp"
  "#define CLI11_VERSION_MAJOR ([0-9]+)"
  "#define CLI11_VERSION_MINOR ([0-9]+)"
  "#define CLI11_VERSION_PATCH ([0-9]+)" _cli11_version)
if(_cli11_version)
  _flagquiz_web_header_package(CLI11 CLI "${_cli11_version}" CLI11::CLI11 "")
endif()

# fmt's version is one number: major * 10000 + minor * 100 + patch.
if(EXISTS "/usr/include/fmt/core.h")
  file(STRINGS "/usr/include/fmt/core.h" _fmt_line REGEX "#define FMT_VERSION [0-9]+")
  if(_fmt_line MATCHES "FMT_VERSION ([0-9]+)")
    math(EXPR _fmt_major "${CMAKE_MATCH_1} / 10000")
    math(EXPR _fmt_minor "(${CMAKE_MATCH_1} / 100) % 100")
    math(EXPR _fmt_patch "${CMAKE_MATCH_1} % 100")
    _flagquiz_web_header_package(fmt fmt "${_fmt_major}.${_fmt_minor}.${_fmt_patch}"
      fmt::fmt-header-only "FMT_HEADER_ONLY=1"
      "if(NOT TARGET fmt::fmt)\n  add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)\n  set_target_properties(fmt::fmt PROPERTIES INTERFACE_LINK_LIBRARIES fmt::fmt-header-only)\nendif()\n")
  endif()
endif()

# The list of JS library functions that SDL's audio calls from inline JS.
# Written here as a file: on a command line, make and the shell would eat
# the "$" signs.
set(FLAGQUIZ_WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/flagquiz-web-library-funcs.json")
file(WRITE "${FLAGQUIZ_WEB_LIBRARY_FUNCS}" [=[["$autoResumeAudioContext","$dynCall"]]=])

# Writes the list of late files (see flagquiz_web_link's LATE) to `out`, only
# when it changed; a change of any listed file configures again.
function(_flagquiz_web_late_list res out)
  set(_text "")
  set(_files "")
  foreach(pattern IN LISTS ARGN)
    file(GLOB _matches LIST_DIRECTORIES false RELATIVE "${res}" CONFIGURE_DEPENDS "${res}/${pattern}")
    list(APPEND _files ${_matches})
  endforeach()
  list(REMOVE_DUPLICATES _files)
  list(SORT _files)
  foreach(file IN LISTS _files)
    if(file MATCHES " ")
      message(FATAL_ERROR "Web: a late file's path holds a space: ${file}")
    endif()
    set(_w 0)
    set(_h 0)
    if(file MATCHES "\\.png$")
      # Width and height are the big-endian words at bytes 16 and 20 of the header.
      file(READ "${res}/${file}" _hex OFFSET 16 LIMIT 8 HEX)
      string(SUBSTRING "${_hex}" 0 8 _wh)
      string(SUBSTRING "${_hex}" 8 8 _hh)
      math(EXPR _w "0x${_wh}")
      math(EXPR _h "0x${_hh}")
    endif()
    file(SHA256 "${res}/${file}" _hash)
    string(APPEND _text "${file} ${_w} ${_h} ${_hash}\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${res}/${file}")
  endforeach()
  set(_old "")
  if(EXISTS "${out}")
    file(READ "${out}" _old)
  endif()
  if(NOT _old STREQUAL _text)
    file(WRITE "${out}" "${_text}")
  endif()
endfunction()

# flagquiz_web_link(<target>
#     [RESOURCES <dir>]   files preloaded into the page, seen by the program
#                         as /resources (default: <source>/resources)
#     [NO_PAGE]           do not stage web/ (index.html, sw.js, manifest,
#                         icons) and the program in <output dir>/site/
#     [HTML]              let emcc write <target>.html with its own shell
#                         instead of <target>.js
#     [LATE <pattern>...]) resources left out of the data file (globs relative
#                         to the resource folder): served beside the page and
#                         fetched by the program when it needs them, listed
#                         in /resources/late-files.txt as "path width height
#                         sha256" (the size of a PNG from its header, else 0 0)
# Adds the link flags of the web build to <target>, an executable.
function(flagquiz_web_link target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_PAGE;HTML" "RESOURCES" "LATE")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "flagquiz_web_link: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_RESOURCES)
    set(ARG_RESOURCES "${PROJECT_SOURCE_DIR}/resources")
  endif()
  get_filename_component(_res "${ARG_RESOURCES}" ABSOLUTE)

  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${FLAGQUIZ_WEB_LIBRARY_FUNCS}"
    -lidbfs.js
    -sEXIT_RUNTIME=0)

  if(EXISTS "${_res}")
    # "@" separates the source from the path inside the package.
    string(REPLACE "@" "@@" _res_escaped "${_res}")
    target_link_options(${target} PRIVATE "SHELL:--preload-file \"${_res_escaped}@/resources\"")
    # Relink (and repackage) when a resource changes or appears.
    file(GLOB_RECURSE _res_files CONFIGURE_DEPENDS "${_res}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_res_files})
    set(_late_list "")
    if(ARG_LATE)
      set(_late_list "${CMAKE_CURRENT_BINARY_DIR}/${target}-late-files.txt")
      _flagquiz_web_late_list("${_res}" "${_late_list}" ${ARG_LATE})
      foreach(pattern IN LISTS ARG_LATE)
        string(REPLACE "@" "@@" _pattern_escaped "${pattern}")
        target_link_options(${target} PRIVATE "SHELL:--exclude-file \"${_res_escaped}/${_pattern_escaped}\"")
      endforeach()
      string(REPLACE "@" "@@" _list_escaped "${_late_list}")
      target_link_options(${target} PRIVATE "SHELL:--preload-file \"${_list_escaped}@/resources/late-files.txt\"")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_late_list}")
    endif()
  else()
    message(WARNING "flagquiz_web_link(${target}): no resources at ${_res}")
  endif()

  if(ARG_HTML)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
  endif()
  get_target_property(_suffix ${target} SUFFIX)
  if(_suffix STREQUAL ".html")
    # Debian's emscripten crashes minifying HTML at -O1 and above.
    target_link_options(${target} PRIVATE -sMINIFY_HTML=0)
  endif()

  if(NOT ARG_NO_PAGE AND NOT ARG_HTML)
    # A target of its own, so that a change of the page restages it without
    # a relink, and a relink (new build id) restages it too.
    set(_page "${FLAGQUIZ_WEB_DIR}/web")
    set(_deps "${_page}/index.html" "${_page}/sw.js" "${_page}/manifest.webmanifest"
              "${FLAGQUIZ_WEB_DIR}/cmake/Web.cmake" ${_late_list})
    foreach(icon IN LISTS FLAGQUIZ_WEB_ICONS)
      if(EXISTS "${_res}/icons/${icon}")
        list(APPEND _deps "${_res}/icons/${icon}")
      endif()
    endforeach()
    set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}-web-page.stamp")
    add_custom_command(OUTPUT "${_stamp}"
      COMMAND "${CMAKE_COMMAND}" -DFLAGQUIZ_WEB_STAGE=1
              "-DAPP=$<TARGET_FILE_BASE_NAME:${target}>"
              "-DOUT_DIR=$<TARGET_FILE_DIR:${target}>"
              "-DSITE_DIR=$<TARGET_FILE_DIR:${target}>/site"
              "-DPAGE_DIR=${_page}"
              "-DICON_DIR=${_res}/icons"
              "-DLATE_LIST=${_late_list}"
              "-DRES_DIR=${_res}"
              -P "${FLAGQUIZ_WEB_DIR}/cmake/Web.cmake"
      COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
      DEPENDS ${target} ${_deps}
      COMMENT "Staging the web page of ${target}"
      VERBATIM)
    add_custom_target(${target}-web-page ALL DEPENDS "${_stamp}")
  endif()
endfunction()
