// Above the data layer.
#pragma once
