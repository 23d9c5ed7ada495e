// The skins of the gift form, the partner-promotion forms and the prize mailing form, with the
// captions of their inputs drawn in; the sample installation's choice lists of the promotion
// forms (lines of game.ini's Config section).
#pragma once

#include <string>

namespace datakit {

class CSglWriter;

void AddGiftFormArt(CSglWriter& package);
std::string SamplePartnerChoices();

}  // namespace datakit
