// DownloadText: one HTTP GET of a text (the update manifest) through the system's internet
// access with its preconfigured proxy. The connect and receive time-outs are the given
// milliseconds with one retry; the body is read in 1024-byte blocks, never past the length
// the server reported, and never past kUpdateBodyLimit (a longer body fails).
#pragma once
#include <string>

// 0 and the body, or a failure code: 504 request not sent or a network error, 404 a file
// error, the HTTP status for any answer other than 200, 413 a body over the limit.
int DownloadText(const char* host, int port, const char* path, int timeoutMs, std::string* body);
