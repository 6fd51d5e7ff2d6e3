#pragma once
#include <string>

// Writes a mock-up of the table built from the pictures below `assets` to `outFile`.
bool renderTablePreview(const std::string& assets, const std::string& outFile);

// Writes a mock-up of the start screen to `outFile`.
bool renderStartPreview(const std::string& assets, const std::string& outFile);
