# The multi-link TCP engine, the socket interface base and TLS on a link.
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
yav_test(ToolkitEngineTest SOURCES ${_t}/engine_test.cpp LIBS yav_toolkit TSAN)
