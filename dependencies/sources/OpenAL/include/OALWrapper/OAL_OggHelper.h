#pragma once
// vorbisfile callbacks over the C library's file functions.
#include <vorbis/vorbisfile.h>

extern ov_callbacks gCallbacks;

int _fseek64_wrap(FILE* apFile, ogg_int64_t alOffset, int alWhence);
