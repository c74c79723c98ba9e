#pragma once

#include <QFont>
