
from195
end

last
