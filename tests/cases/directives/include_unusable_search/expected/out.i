
from alt

end
