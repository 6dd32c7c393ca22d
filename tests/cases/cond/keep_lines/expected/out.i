





C






F


G





J
