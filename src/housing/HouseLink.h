// Fills the house managers' hooks of the item records and the prop slots' pack source; done at
// start-up, and again by tests that emptied the tables.
#pragma once

void InstallHouseLink();
