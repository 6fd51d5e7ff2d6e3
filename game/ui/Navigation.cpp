#include "ui/Navigation.h"

Navigation& navigation() {
    static Navigation installed;
    return installed;
}
