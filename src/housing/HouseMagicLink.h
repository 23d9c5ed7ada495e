// Fills the house magic hook of the item records; done at start-up, and again by tests that
// emptied the tables.
#pragma once

void InstallHouseMagicLink();
