// The help-elf switch: while it is off (from the start, and no part of the client turns it
// on) the elf window does not open, and the HUD neither draws the elf figure nor answers its
// button or menu.
#pragma once

bool IsHelpElfOn();
void SetHelpElfOn(bool on);
