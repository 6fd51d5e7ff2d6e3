// The header the screen includes.
