# The INI file and the tag=value codec.
yav_test(ToolkitIniFileTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/myinifile_test.cpp LIBS yav_toolkit)
yav_test(ToolkitTagFieldTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagfield_test.cpp LIBS yav_toolkit)
yav_fuzz(ToolkitIniFileFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/myinifile_fuzz.cpp LIBS yav_toolkit
         CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/inifile SECONDS 15)
yav_fuzz(ToolkitTagFieldFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagfield_fuzz.cpp LIBS yav_toolkit
         CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/tagfield SECONDS 15)
