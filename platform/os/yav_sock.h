// TCP sockets for the socket engine: IPv4 only, non-blocking links, readiness waits.
// Addresses are host-order 32-bit values (first dotted byte in the top 8 bits); ports are
// host order. Every call reports failure by its result; nothing throws or raises a signal.
#pragma once
#include <cstdint>

namespace yavsock {

using Handle = intptr_t;  // the OS socket handle, kept at its full width
const Handle kNoSocket = -1;

// Once per process before the first socket (WinSock 2.2 on Windows); repeating it is harmless.
void Startup();

// A TCP socket, or kNoSocket.
Handle OpenTcp();
void Close(Handle s);
// Linger on with time 0 (closing resets the connection), send and receive buffers of 'bufBytes'.
void SetLinkOptions(Handle s, int bufBytes);
// Small packages leave at once instead of waiting for earlier ones to be acknowledged.
void SetNoDelay(Handle s);
// Ends the sending side (the peer reads the end of the stream); receiving goes on.
void ShutdownSend(Handle s);
int SetNonBlocking(Handle s);  // 0 done, -1 failed
int Bind(Handle s, uint32_t addr, uint16_t port);  // 0 done, -1 failed; reuses the address
int Listen(Handle s, int backlog);  // 0 done, -1 failed
// 0 connected at once, 1 in progress, -1 failed.
int Connect(Handle s, uint32_t addr, uint16_t port);
// kNoSocket when nothing could be accepted.
Handle Accept(Handle s, uint32_t* addr, uint16_t* port);
int LocalAddr(Handle s, uint32_t* addr, uint16_t* port);  // 0 done, -1 failed
int PeerAddr(Handle s, uint32_t* addr, uint16_t* port);

// Bytes moved (> 0), 0 when the call would block, -1 on failure or an orderly close.
int Recv(Handle s, char* buf, int n);
int Send(Handle s, const char* buf, int n);
// True when the last failed call on this thread failed only because it would block.
bool LastWouldBlock();

// 1 when ready within timeoutMs, else 0. An error state counts as ready, so the next
// read or write reports it.
int WaitReadable(Handle s, int timeoutMs);
int WaitWritable(Handle s, int timeoutMs);

// Most sockets one wait watches.
const int kMaxWaitSockets = 2048;
// Waits up to timeoutMs for connects in progress. state[i] becomes 1 when the connect of s[i]
// completed, -1 when it failed, 0 while it is still pending. Returns how many left 0.
int WaitConnects(const Handle* s, int n, int timeoutMs, int* state);
// Waits up to timeoutMs for any of the sockets to be readable; ready[i] 1 or 0. Returns the count.
int WaitAnyReadable(const Handle* s, int n, int timeoutMs, int* ready);

// The first IPv4 address of a host name (or dotted text) through the system's name service;
// 0 done, -1 when the name cannot be resolved. Blocks while the name service answers.
int ResolveIPv4(const char* name, uint32_t* addr);

}  // namespace yavsock
