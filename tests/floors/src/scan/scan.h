// The scanner's header of the fixture.
#pragma once
