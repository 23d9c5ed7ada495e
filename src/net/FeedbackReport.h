// Feedback texts and crash reports posted as a web form to the feedback service named by
// "FeedBack" (host, optionally "host:port") and "FDFileName" (the form handler's path) of
// game.ini. The body is the one field "VorelBug" whose value is the text with every line break
// turned into "<br>", URL-encoded as a form value.
#pragma once

#include <cstddef>
#include <string>

inline constexpr char kFeedbackFieldName[] = "VorelBug";
// The encoded form (field, "=" and value) and a terminating zero must fit this many bytes; a
// longer text is cut, never inside an escape, a character or a line-break mark.
inline constexpr std::size_t kFeedbackFormLimit = 10240;

// "name=value" with each CR or LF of the text made "<br>" (an LF right after a CR or LF is
// dropped, so CR LF gives one mark), both URL-encoded and the value cut to the limit.
std::string FormatFeedbackForm(const char* name, const char* text);

// Posts the form to the path on the host ("host" or "host:port", port 80 by default).
// True when the request was sent and a reply came.
bool HttpPostForm(const std::string& form, const char* host, const char* path);

// Builds the form from the text and posts it; false when "FeedBack" or "FDFileName" has
// 4 characters or fewer, or when the post fails.
bool SendFeedbackReport(const char* text);
