# The toolkit's foundation: buffer, checksum, frame, time, log, locks, threads and queues.
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
yav_test(ToolkitBufferTest SOURCES ${_t}/buffer_test.cpp ${_t}/checksum_test.cpp ${_t}/pkgframe_test.cpp
         LIBS yav_toolkit)
yav_test(ToolkitUtilTest SOURCES ${_t}/util_test.cpp ${_t}/time_log_test.cpp LIBS yav_toolkit)
yav_test(ToolkitMsgQTest SOURCES ${_t}/msgq_test.cpp LIBS yav_toolkit)
yav_test(ToolkitThreadTest SOURCES ${_t}/msgq_thread_test.cpp LIBS yav_toolkit TSAN)
yav_fuzz(ToolkitFrameFuzz SOURCES ${_t}/frame_fuzz.cpp LIBS yav_toolkit CORPUS ${_t}/corpus/frame SECONDS 15)
