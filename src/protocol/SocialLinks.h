// The slots the guild and festival-form code fills in the protocol services table. Start-up
// fills them; a test that emptied the table fills them again.
#pragma once

void InstallGuildLink();
void InstallSocialFormsLink();
