// Installs what the restaurant hands the item icons (see RestaurantServices.cpp); it runs at
// start-up, and again wherever the pack sources were reset.
#pragma once

void InstallRestaurantServices();
