// The 4-byte package checksum carried in the third word of the 12-byte package frame.
#pragma once

#include <cstddef>

// Sums the data as big-endian signed 32-bit words (a short last word completed with zero
// bytes) into a signed 64-bit total that is folded back whenever it exceeds 0xFFFFFFFF,
// then stores the complement of its low 32 bits big-endian in out.
void ComputeFrameChecksum(const void* data, size_t length, unsigned char out[4]);

// The same checksum of src while copying its length bytes to dst (the regions must not
// overlap): framing and unpacking read each body byte once instead of twice.
void ComputeFrameChecksumCopy(const void* src, void* dst, size_t length, unsigned char out[4]);

// Vector instructions are used where the processor has them, up to 512 bits wide; a lower
// limit (256, or 0 for the portable code) lets tests check every path on one machine.
void LimitFrameChecksumSimd(int bits);
