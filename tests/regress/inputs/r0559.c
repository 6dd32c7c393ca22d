#in_lnclu—————"————e "or ne————————— E 5

——sub"
#error ne——————