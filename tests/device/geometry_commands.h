#pragma once

// Geometry writes of the parameter family (0xB0) that a processor keeps in
// its parameter words: the family-0 records (LED size, image 1 and 2, crop,
// output resolution) and the family 1-2 window and crop rectangles. Without
// them the test device only checks their size, and a job test could not see
// in the parameter words what the job placed.

namespace testdevice {

class TestDevice;

// Wraps the device's 0xB0 handler: geometry records are stored, everything
// else goes to the handler that was installed before.
void installGeometryWrites(TestDevice &device);

} // namespace testdevice
