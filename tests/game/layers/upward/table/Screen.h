#pragma once
// A screen of the table layer.
