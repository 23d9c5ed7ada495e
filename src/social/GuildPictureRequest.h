// The head-up display's guild menu asks the server for the whole guild picture (sub-type 100
// of the guild request, no body) while the own guild model holds no group.
#pragma once

// Sends the request when the own guild model holds no group (or there is no own-character
// block); nothing without the game connection.
void RequestMissingGuildPicture();
