// What this folder wires into the client's hook tables: each function fills the slots that one
// of its files answers; InstallWorldWiring() runs them in the order the client relies on.
#pragma once

void InstallPackageUpdate();
void InstallOwnValueHook();
void InstallMagicServices();
void InstallRootKeyLink();
void InstallMarbleSlots();
void InstallOwnHelperLinks();
void InstallMenuLinks();
void InstallSkillLink();
void InstallTalkWorldLink();

void InstallWorldWiring();
