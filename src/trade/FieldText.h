// The text of a fixed-size field of a record from outside: up to its first zero or the
// field's end, so that a field without a terminator never reads past itself.
#pragma once

#include <cstddef>
#include <string>

#include "net/ReplyBody.h"

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return reply::FieldText(field, N, N);
}
