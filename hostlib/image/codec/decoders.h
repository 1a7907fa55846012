// The decoders behind Decode and ReadFacts, one per format, each on the same input and options.
#pragma once

#include "hostlib/image/codec/codec.h"

namespace viz::detail {

struct Bytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
    // The open file the bytes are mapped from, or -1 for bytes in memory. A decoder that reads
    // through its library's own read calls reads the file with pread instead, so that the file's
    // pages do not add to the process's memory and a file cut short is a short read, not a fault.
    int fd = -1;
    // The bytes are a read-only mapping of the whole file, so pages a reader has passed may go back.
    bool mapped = false;
};

struct DecodeOptions {
    int minWidth = 0; // above 0 with minHeight: a thumbnail of at least this size will do
    int minHeight = 0;
    bool factsOnly = false; // read the header into the facts and stop
};

// Each fills *facts from the header; unless factsOnly, decodes the first image into *dib.
// Returns false on any failure, with nothing left allocated and *dib NULL.
bool DecodeBmp(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib);
bool DecodePng(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib);
bool DecodeJpeg(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib);
bool DecodeTiff(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib);
bool DecodeGif(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib);

// Dots per metre from dots per inch or per centimetre, rounded as 39.37 per inch.
LONG DpmFromDpi(double dpi);
LONG DpmFromDpcm(double dpcm);

// True when width x height is a size the codecs accept at all.
bool AcceptableSize(long long width, long long height);

} // namespace viz::detail
