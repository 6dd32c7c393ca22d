// The bottom room of the fixture.
#pragma once
