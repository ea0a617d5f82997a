// One inn as a line of JSON, for scripts and for rolling an inn again.
//
// The texts are written exactly as the generators made them, display codes
// and all, converted from code page 437 to UTF-8 through the glyph table.
// Beside them the "document" object holds the inn decoded (export_document.h):
// plain UTF-8 without display codes, the shape doc/inn.schema.json gives.
#pragma once

#include <cstdint>
#include <string>

#include "export/export_document.h"

namespace hostelry {

// A JSON string literal of a code page 437 text.
std::string jsonString(const std::string& cp437Text);

// A JSON string literal of a UTF-8 text; a byte that is not UTF-8 is
// written as U+FFFD.
std::string jsonUtf8String(const std::string& utf8);

// The inn as one JSON object, without a line end; "recipe" is the command
// that rolls it again, "inn" its place (position) in what is written.
std::string innAsJson(const InnDocument& document, long position);

}  // namespace hostelry
