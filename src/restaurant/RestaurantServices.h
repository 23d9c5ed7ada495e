// Installs what the restaurant hands the message handlers and the item icons (see
// RestaurantServices.cpp); it runs at start-up, and again wherever the services were reset.
#pragma once

void InstallRestaurantServices();
