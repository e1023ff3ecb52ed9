# Tests of the framework's portable half, natively and under Wine.
yav_test(MfcPortableTest
  SOURCES tests/cstring_test.cpp tests/collections_test.cpp tests/file_time_test.cpp tests/geometry_test.cpp tests/object_test.cpp tests/dispargs_test.cpp
  LIBS yavmfc)
yav_test(MfcSyncTest SOURCES tests/sync_test.cpp LIBS yavmfc TSAN)
